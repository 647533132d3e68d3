#include "vendor_stand_in/hang.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace simulator {

void blockForever() {
  for (;;) {
#ifdef _WIN32
    Sleep(INFINITE);
#else
    pause();  // returns only after a signal's handler has run: wait again
#endif
  }
}

}  // namespace simulator
