// The C host of c_host.c, compiled as C++: the generated header must serve both languages.
#include "c_host.c"
