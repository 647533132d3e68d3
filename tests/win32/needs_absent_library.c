/* A library that needs one that is nowhere: in the place of pasco_api.dll, a vendor library
   whose own dependency is missing. */
__declspec(dllimport) int modacq_absent_value(void);
__declspec(dllexport) int modacq_needs_absent_value(void) { return modacq_absent_value(); }
