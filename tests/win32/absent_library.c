/* A library that the tests never put where a loader looks, and, copied under another name, a
   library without the vendor's functions. */
__declspec(dllexport) int modacq_absent_value(void) { return 1; }
