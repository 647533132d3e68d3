/* Calling modacq_pasco_usblink.dll from C or C++ on 32-bit Windows.
   Texts are NUL-terminated Windows-1252 bytes owned by the module; a returned text stays
   valid only until the next call of the same entry, so copy it before calling that entry
   again. int is 32 bits on 32-bit Windows. */
#ifndef MODACQ_HOSTS_EXAMPLES_H
#define MODACQ_HOSTS_EXAMPLES_H

#include <string.h>
#include <windows.h>

/* The stdcall family: the entry removes its arguments. */
typedef int(__stdcall *StdIntOfIndex)(int index);                  /* stdea, stdeb, stdrsb */
typedef int(__stdcall *StdIntOfIndexValue)(int index, int value);  /* stdsa, stdsb */
typedef double(__stdcall *StdDoubleOfIndex)(int index);            /* stdead, stdrsad */
typedef double(__stdcall *StdDoubleOfIndexValue)(int index, double value); /* stdsad */
typedef float(__stdcall *StdSingleOfIndex)(int index);    /* stdeas, stdrsas */
typedef float(__stdcall *StdSingleOfIndexValue)(int index, float value); /* stdsas */
typedef double *(__stdcall *StdDoubleAddressOfIndex)(int index);   /* pstdead */
typedef float *(__stdcall *StdSingleAddressOfIndex)(int index);    /* pstdeas */
typedef const char *(__stdcall *StdTextOfIndex)(int index); /* stdnea, stdnead, stdnsa, ... */
typedef const char *(__stdcall *StdTextOfNothing)(void);    /* stdtitre, stddetail */
typedef double(__stdcall *StdDoubleOfDouble)(double index); /* stdeadouble, stdebdouble, ... */
typedef double(__stdcall *StdDoubleOfDoubles)(double index, double value); /* stdsadouble */
typedef const char *(__stdcall *StdTextOfDouble)(double index);  /* stdneadouble, ... */
typedef const char *(__stdcall *StdTextOfText)(const char *index); /* stdeadstr, ... */
typedef const char *(__stdcall *StdTextOfTexts)(const char *index,
                                                const char *value); /* stdsadstr, stdsbstr */

/* The cdecl family: the caller removes the arguments. */
typedef int(__cdecl *CIntOfIndex)(int index);                      /* cea, ceb, crsa, crsb */
typedef int(__cdecl *CIntOfIndexValue)(int index, int value);      /* csa, csb */
typedef double(__cdecl *CDoubleOfIndex)(int index);                /* cead, crsad */
typedef double(__cdecl *CDoubleOfIndexValue)(int index, double value); /* csad */
typedef float(__cdecl *CSingleOfNothing)(void);                    /* ceas: always 77.77 */
typedef float(__cdecl *CSingleOfIndex)(int index);                 /* crsas */
typedef float(__cdecl *CSingleOfIndexValue)(int index, float value); /* csas */
typedef float *(__cdecl *CSingleAddressOfIndex)(int index);        /* pceas */
typedef const char *(__cdecl *CTextOfIndex)(int index);  /* cnea, cnead, cnsa, ... */
typedef const char *(__cdecl *CTextOfNothing)(void);     /* ctitre, cdetail */
typedef double(__cdecl *CDoubleOfDouble)(double index);  /* ceadouble, cebdouble, ... */
typedef double(__cdecl *CDoubleOfDoubles)(double index, double value); /* csadouble */
typedef const char *(__cdecl *CTextOfDouble)(double index);      /* cneadouble, ... */
typedef const char *(__cdecl *CTextOfText)(const char *index);   /* ceadstr, ... */
typedef const char *(__cdecl *CTextOfTexts)(const char *index,
                                            const char *value);  /* csadstr, csbstr */

/* The register family needs the index in EAX. GCC and Clang can declare that directly;
   with two doubles the entry expects the value next to the return address, which these
   compilers give to the first C parameter, so the C declaration names the value first. */
#if defined(__GNUC__) && defined(__i386__)
#define MODACQ_REGISTER __attribute__((regparm(3), stdcall))
typedef int(MODACQ_REGISTER *RegIntOfIndex)(int index);              /* ea, eb, rsa, rsb */
typedef double(MODACQ_REGISTER *RegDoubleOfIndex)(int index);        /* ead, rsad */
typedef const char *(MODACQ_REGISTER *RegTextOfIndex)(int index);    /* nea, nead, ... */
typedef double(MODACQ_REGISTER *RegDoubleOfDouble)(double index);    /* eadouble, ... */
typedef double(MODACQ_REGISTER *RegDoubleOfDoublesReversed)(double value,
                                                            double index); /* sadouble */
#endif

/* The address of an entry, or NULL when the module has no entry of that name. */
static void *modacq_entry(HMODULE module, const char *name) {
  return (void *)GetProcAddress(module, name);
}

/* Copies a text returned by the module into the caller's buffer, cut to fit; a null text
   gives the empty text. */
static void modacq_copy_text(const char *text, char *buffer, size_t size) {
  size_t length;
  if (size == 0) return;
  length = text == NULL ? 0 : strlen(text);
  if (length > size - 1) length = size - 1;
  if (length > 0) memcpy(buffer, text, length);
  buffer[length] = '\0';
}

/* Reads an analog input as a calibrated double through stdcall. */
static double example_read_input(HMODULE module, int index) {
  StdDoubleOfIndex stdead = (StdDoubleOfIndex)modacq_entry(module, "stdead");
  return stdead(index);
}

/* Copies the label of an analog input. */
static void example_input_label(HMODULE module, int index, char *label, size_t size) {
  StdTextOfIndex stdnead = (StdTextOfIndex)modacq_entry(module, "stdnead");
  modacq_copy_text(stdnead(index), label, size);
}

/* Sets the analog output from texts and copies the 23-character number text of the
   result. */
static void example_set_output_text(HMODULE module, const char *index, const char *value,
                                    char *result, size_t size) {
  StdTextOfTexts stdsadstr = (StdTextOfTexts)modacq_entry(module, "stdsadstr");
  modacq_copy_text(stdsadstr(index, value), result, size);
}

/* Reads an analog input as a raw integer through cdecl. */
static int example_read_raw_cdecl(HMODULE module, int index) {
  CIntOfIndex cea = (CIntOfIndex)modacq_entry(module, "cea");
  return cea(index);
}

/* A host's first calls: loads the module (pasco_api.dll must be found beside it), reads
   input 0 and copies its label, then lets the module go. Gives 0 when it does not load. */
static int example_first_reading(double *value, char *label, size_t size) {
  HMODULE module = LoadLibraryA("modacq_pasco_usblink.dll");
  if (module == NULL) return 0;
  *value = example_read_input(module, 0);
  example_input_label(module, 0, label, size);
  FreeLibrary(module);
  return 1;
}

#endif
