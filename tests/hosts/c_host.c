/* A C host: calls every export of the module once, through the generated header
   modacq_pasco_usblink.h and the compiler's own calling conventions, and checks each result
   against the stand-in's built-in bench. Built as C and as C++ with warnings as errors. */
#include <stdio.h>
#include <string.h>

#include "modacq_pasco_usblink.h"

static int passed = 0;
static int failed = 0;

static void report(int ok) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
  }
}

static void check_int(const char *name, int got, int want) {
  if (got != want) printf("%s: got %d, expected %d\n", name, got, want);
  report(got == want);
}

static void check_double(const char *name, double got, double want) {
  if (got != want) printf("%s: got %.17g, expected %.17g\n", name, got, want);
  report(got == want);
}

static void check_single(const char *name, float got, double want) {
  const int ok = got == (float)want;
  if (!ok) printf("%s: got %.9g, expected %.9g\n", name, (double)got, want);
  report(ok);
}

static void check_text(const char *name, const char *got, const char *want) {
  const int ok = got != NULL && strcmp(got, want) == 0;
  if (!ok) printf("%s: got \"%s\", expected \"%s\"\n", name, got == NULL ? "(null)" : got, want);
  report(ok);
}

#include "c_host_calls.h"

int main(void) {
  ModacqEntries entries;
  int missing;
  HMODULE module = LoadLibraryA(MODACQ_DLL_NAME);
  if (module == NULL) {
    printf("%s could not be loaded (error %lu)\n", MODACQ_DLL_NAME, GetLastError());
    return 2;
  }
  missing = modacq_load_entries(module, &entries);
  if (missing != 0) {
    printf("%d of the %d entries are missing\n", missing, MODACQ_ENTRY_COUNT);
    return 1;
  }
  call_every_entry(&entries);
  FreeLibrary(module);
  printf("c host: %d passed, %d failed\n", passed, failed);
  if (passed + failed != MODACQ_ENTRY_COUNT) {
    printf("%d entries were checked, the module has %d\n", passed + failed, MODACQ_ENTRY_COUNT);
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
