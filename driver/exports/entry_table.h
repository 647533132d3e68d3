// Every exported entry, one row each: the single table from which the entries, the module
// definition, the conformance test and the host guide are all made.
//
// The names. A base name is an operation, reached in the register convention:
//   ea      read analog input n (0 to 8) as a raw integer: one acquisition on its channel
//   ead     read analog input n calibrated: raw x gain + offset, through the outlier guard
//   nea     the label of input n from the measurement name the interface reports now
//   nead    the label of input n as learnt at load or given by the calibration file
//   sa/sad  set the analog output (integer / double); nsa/nsad its label; rsa/rsad read it back
//   eb      read digital input n; neb its label
//   sb      set digital output n (output 0 switches ead's outlier guard); nsb its label;
//           rsb read it back
//   titre   the driver's title, with the interface's name; detail its description
// Around a base name: prefix std for stdcall, c for cdecl, p (p, pstd, pc) for a result handed
// over by the address of the entry's own slot; suffix as for a single-precision result, double
// for double-typed arguments and result, str for text-typed ones; titreparam, detailparam,
// titreparamdouble and detailparamdouble take one ignored argument.
//
// ENTRY(name, ordinal, convention, layout, result, operation, fpu)
//   convention  REGISTER  int32/text/address arguments in EAX, EDX, ECX; doubles and singles on
//                         the stack, pushed in declaration order; the entry removes them
//               STDCALL   all on the stack, first declared next to the return address; the
//                         entry removes them
//               CDECL     as STDCALL, the caller removes them
//   layout      arguments in declaration order: V none, I index int32, II index and value
//               int32, ID index int32 and value double, IF index int32 and value single,
//               IP index int32 and value by address of a double, D index double, DD index
//               and value double, S index text, SS index and value texts, X4 one ignored
//               4-byte argument, X8 one ignored double
//   result      INT int32 in EAX, TEXT text in EAX, DOUBLE double in ST0, SINGLE single in ST0,
//               PDOUBLE / PSINGLE address of the entry's own result slot in EAX
//   operation   the base operation reached (fixed: none, the single 77.77)
//   fpu         GUARD  the entry runs under the floating-point guard (driver/floating_point/fpu_guard.h)
//               FREE   it runs without: its operation computes nothing (a fixed or kept text)
//                      and it takes integer arguments or none, so nothing between the host and
//                      the result touches the floating-point state
//
// ENTRY(name,           ord, convention, layout, result,  operation, fpu)

// Base family: the operations themselves.
ENTRY(ea,                111, REGISTER,   I,      INT,     ea,     GUARD)
ENTRY(nea,               110, REGISTER,   I,      TEXT,    nea,    GUARD)
ENTRY(ead,               109, REGISTER,   I,      DOUBLE,  ead,    GUARD)
ENTRY(nead,              108, REGISTER,   I,      TEXT,    nead,   GUARD)
ENTRY(sa,                107, REGISTER,   II,     INT,     sa,     GUARD)
ENTRY(nsa,               106, REGISTER,   I,      TEXT,    nsa,    FREE)
ENTRY(sad,               105, REGISTER,   ID,     DOUBLE,  sad,    GUARD)
ENTRY(nsad,              104, REGISTER,   I,      TEXT,    nsad,   FREE)
ENTRY(rsa,               103, REGISTER,   I,      INT,     rsa,    GUARD)
ENTRY(rsad,              102, REGISTER,   I,      DOUBLE,  rsad,   GUARD)
ENTRY(eb,                101, REGISTER,   I,      INT,     eb,     GUARD)
ENTRY(neb,               100, REGISTER,   I,      TEXT,    neb,    FREE)
ENTRY(sb,                 99, REGISTER,   II,     INT,     sb,     GUARD)
ENTRY(nsb,                98, REGISTER,   I,      TEXT,    nsb,    FREE)
ENTRY(rsb,                97, REGISTER,   I,      INT,     rsb,    GUARD)
ENTRY(titre,              96, REGISTER,   V,      TEXT,    titre,  FREE)
ENTRY(detail,             95, REGISTER,   V,      TEXT,    detail, FREE)

// Results by address.
ENTRY(pead,               94, REGISTER,   I,      PDOUBLE, ead,    GUARD)
ENTRY(psad,               93, REGISTER,   IP,     PDOUBLE, sad,    GUARD)
ENTRY(pstdead,            92, STDCALL,    I,      PDOUBLE, ead,    GUARD)
ENTRY(pstdeas,            91, STDCALL,    I,      PSINGLE, ead,    GUARD)
ENTRY(pceas,              31, CDECL,      I,      PSINGLE, ead,    GUARD)

// Double-typed families.
ENTRY(eadouble,           90, REGISTER,   D,      DOUBLE,  ead,    GUARD)
ENTRY(neadouble,          89, REGISTER,   D,      TEXT,    nead,   GUARD)
ENTRY(sadouble,           88, REGISTER,   DD,     DOUBLE,  sad,    GUARD)
ENTRY(nsadouble,          87, REGISTER,   D,      TEXT,    nsad,   GUARD)
ENTRY(rsadouble,          86, REGISTER,   D,      DOUBLE,  rsad,   GUARD)
ENTRY(ebdouble,           85, REGISTER,   D,      DOUBLE,  eb,     GUARD)
ENTRY(nebdouble,          84, REGISTER,   D,      TEXT,    neb,    GUARD)
ENTRY(sbdouble,           83, REGISTER,   DD,     DOUBLE,  sb,     GUARD)
ENTRY(nsbdouble,          82, REGISTER,   D,      TEXT,    nsb,    GUARD)
ENTRY(rsbdouble,          81, REGISTER,   D,      DOUBLE,  rsb,    GUARD)
ENTRY(stdeadouble,        61, STDCALL,    D,      DOUBLE,  ead,    GUARD)
ENTRY(stdneadouble,       60, STDCALL,    D,      TEXT,    nead,   GUARD)
ENTRY(stdsadouble,        59, STDCALL,    DD,     DOUBLE,  sad,    GUARD)
ENTRY(stdnsadouble,       58, STDCALL,    D,      TEXT,    nsad,   GUARD)
ENTRY(stdrsadouble,       57, STDCALL,    D,      DOUBLE,  rsad,   GUARD)
ENTRY(stdebdouble,        56, STDCALL,    D,      DOUBLE,  eb,     GUARD)
ENTRY(stdnebdouble,       55, STDCALL,    D,      TEXT,    neb,    GUARD)
ENTRY(stdsbdouble,        54, STDCALL,    DD,     DOUBLE,  sb,     GUARD)
ENTRY(stdnsbdouble,       53, STDCALL,    D,      TEXT,    nsb,    GUARD)
ENTRY(stdrsbdouble,       52, STDCALL,    D,      DOUBLE,  rsb,    GUARD)
ENTRY(ceadouble,          30, CDECL,      D,      DOUBLE,  ead,    GUARD)
ENTRY(cneadouble,         29, CDECL,      D,      TEXT,    nead,   GUARD)
ENTRY(csadouble,          28, CDECL,      DD,     DOUBLE,  sad,    GUARD)
ENTRY(cnsadouble,         27, CDECL,      D,      TEXT,    nsad,   GUARD)
ENTRY(crsadouble,         26, CDECL,      D,      DOUBLE,  rsad,   GUARD)
ENTRY(cebdouble,          25, CDECL,      D,      DOUBLE,  eb,     GUARD)
ENTRY(cnebdouble,         24, CDECL,      D,      TEXT,    neb,    GUARD)
ENTRY(csbdouble,          23, CDECL,      DD,     DOUBLE,  sb,     GUARD)
ENTRY(cnsbdouble,         22, CDECL,      D,      TEXT,    nsb,    GUARD)
ENTRY(crsbdouble,         21, CDECL,      D,      DOUBLE,  rsb,    GUARD)

// Stdcall family (no read-back of the integer analog output).
ENTRY(stdea,              80, STDCALL,    I,      INT,     ea,     GUARD)
ENTRY(stdnea,             79, STDCALL,    I,      TEXT,    nea,    GUARD)
ENTRY(stdead,             78, STDCALL,    I,      DOUBLE,  ead,    GUARD)
ENTRY(stdnead,            77, STDCALL,    I,      TEXT,    nead,   GUARD)
ENTRY(stdsa,              76, STDCALL,    II,     INT,     sa,     GUARD)
ENTRY(stdnsa,             75, STDCALL,    I,      TEXT,    nsa,    FREE)
ENTRY(stdsad,             74, STDCALL,    ID,     DOUBLE,  sad,    GUARD)
ENTRY(stdnsad,            73, STDCALL,    I,      TEXT,    nsad,   FREE)
ENTRY(stdeb,              72, STDCALL,    I,      INT,     eb,     GUARD)
ENTRY(stdneb,             71, STDCALL,    I,      TEXT,    neb,    FREE)
ENTRY(stdsb,              70, STDCALL,    II,     INT,     sb,     GUARD)
ENTRY(stdnsb,             69, STDCALL,    I,      TEXT,    nsb,    FREE)
ENTRY(stdrsad,            68, STDCALL,    I,      DOUBLE,  rsad,   GUARD)
ENTRY(stdrsb,             67, STDCALL,    I,      INT,     rsb,    GUARD)
ENTRY(stdtitre,           66, STDCALL,    V,      TEXT,    titre,  FREE)
ENTRY(stddetail,          65, STDCALL,    V,      TEXT,    detail, FREE)

// Single precision.
ENTRY(stdeas,             64, STDCALL,    X4,     SINGLE,  fixed,  GUARD)
ENTRY(stdsas,             63, STDCALL,    IF,     SINGLE,  sad,    GUARD)
ENTRY(stdrsas,            62, STDCALL,    I,      SINGLE,  rsad,   GUARD)
ENTRY(ceas,               34, CDECL,      V,      SINGLE,  fixed,  GUARD)
ENTRY(csas,               33, CDECL,      IF,     SINGLE,  sad,    GUARD)
ENTRY(crsas,              32, CDECL,      I,      SINGLE,  rsad,   GUARD)

// Cdecl family.
ENTRY(cea,                51, CDECL,      I,      INT,     ea,     GUARD)
ENTRY(cnea,               50, CDECL,      I,      TEXT,    nea,    GUARD)
ENTRY(cead,               49, CDECL,      I,      DOUBLE,  ead,    GUARD)
ENTRY(cnead,              48, CDECL,      I,      TEXT,    nead,   GUARD)
ENTRY(csa,                47, CDECL,      II,     INT,     sa,     GUARD)
ENTRY(cnsa,               46, CDECL,      I,      TEXT,    nsa,    FREE)
ENTRY(crsa,               45, CDECL,      I,      INT,     rsa,    GUARD)
ENTRY(csad,               44, CDECL,      ID,     DOUBLE,  sad,    GUARD)
ENTRY(cnsad,              43, CDECL,      I,      TEXT,    nsad,   FREE)
ENTRY(crsad,              42, CDECL,      I,      DOUBLE,  rsad,   GUARD)
ENTRY(ceb,                41, CDECL,      I,      INT,     eb,     GUARD)
ENTRY(cneb,               40, CDECL,      I,      TEXT,    neb,    FREE)
ENTRY(csb,                39, CDECL,      II,     INT,     sb,     GUARD)
ENTRY(cnsb,               38, CDECL,      I,      TEXT,    nsb,    FREE)
ENTRY(crsb,               37, CDECL,      I,      INT,     rsb,    GUARD)
ENTRY(ctitre,             36, CDECL,      V,      TEXT,    titre,  FREE)
ENTRY(cdetail,            35, CDECL,      V,      TEXT,    detail, FREE)

// Title and description with one ignored argument.
ENTRY(titreparam,         20, STDCALL,    X4,     TEXT,    titre,  FREE)
ENTRY(detailparam,        19, STDCALL,    X4,     TEXT,    detail, FREE)
ENTRY(titreparamdouble,   18, REGISTER,   X8,     TEXT,    titre,  GUARD)
ENTRY(detailparamdouble,  17, REGISTER,   X8,     TEXT,    detail, GUARD)

// Text-typed families.
ENTRY(stdeadstr,          16, STDCALL,    S,      TEXT,    ead,    GUARD)
ENTRY(stdneadstr,         15, STDCALL,    S,      TEXT,    nead,   GUARD)
ENTRY(stdsadstr,          14, STDCALL,    SS,     TEXT,    sad,    GUARD)
ENTRY(stdnsadstr,         13, STDCALL,    S,      TEXT,    nsad,   GUARD)
ENTRY(stdebstr,           12, STDCALL,    S,      TEXT,    eb,     GUARD)
ENTRY(stdnebstr,          11, STDCALL,    S,      TEXT,    neb,    GUARD)
ENTRY(stdsbstr,           10, STDCALL,    SS,     TEXT,    sb,     GUARD)
ENTRY(stdnsbstr,           9, STDCALL,    S,      TEXT,    nsb,    GUARD)
ENTRY(ceadstr,             8, CDECL,      S,      TEXT,    ead,    GUARD)
ENTRY(cneadstr,            7, CDECL,      S,      TEXT,    nead,   GUARD)
ENTRY(csadstr,             6, CDECL,      SS,     TEXT,    sad,    GUARD)
ENTRY(cnsadstr,            5, CDECL,      S,      TEXT,    nsad,   GUARD)
ENTRY(cebstr,              4, CDECL,      S,      TEXT,    eb,     GUARD)
ENTRY(cnebstr,             3, CDECL,      S,      TEXT,    neb,    GUARD)
ENTRY(csbstr,              2, CDECL,      SS,     TEXT,    sb,     GUARD)
ENTRY(cnsbstr,             1, CDECL,      S,      TEXT,    nsb,    GUARD)
