// Every exported entry, one row each: the single table from which the entries, the module
// definition, the conformance test and the host guide are all made.
//
// ENTRY(name, ordinal, convention, layout, result, operation)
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
//
// ENTRY(name,           ord, convention, layout, result,  operation)

// Base family: the operations themselves.
ENTRY(ea,                111, REGISTER,   I,      INT,     ea)
ENTRY(nea,               110, REGISTER,   I,      TEXT,    nea)
ENTRY(ead,               109, REGISTER,   I,      DOUBLE,  ead)
ENTRY(nead,              108, REGISTER,   I,      TEXT,    nead)
ENTRY(sa,                107, REGISTER,   II,     INT,     sa)
ENTRY(nsa,               106, REGISTER,   I,      TEXT,    nsa)
ENTRY(sad,               105, REGISTER,   ID,     DOUBLE,  sad)
ENTRY(nsad,              104, REGISTER,   I,      TEXT,    nsad)
ENTRY(rsa,               103, REGISTER,   I,      INT,     rsa)
ENTRY(rsad,              102, REGISTER,   I,      DOUBLE,  rsad)
ENTRY(eb,                101, REGISTER,   I,      INT,     eb)
ENTRY(neb,               100, REGISTER,   I,      TEXT,    neb)
ENTRY(sb,                 99, REGISTER,   II,     INT,     sb)
ENTRY(nsb,                98, REGISTER,   I,      TEXT,    nsb)
ENTRY(rsb,                97, REGISTER,   I,      INT,     rsb)
ENTRY(titre,              96, REGISTER,   V,      TEXT,    titre)
ENTRY(detail,             95, REGISTER,   V,      TEXT,    detail)

// Results by address.
ENTRY(pead,               94, REGISTER,   I,      PDOUBLE, ead)
ENTRY(psad,               93, REGISTER,   IP,     PDOUBLE, sad)
ENTRY(pstdead,            92, STDCALL,    I,      PDOUBLE, ead)
ENTRY(pstdeas,            91, STDCALL,    I,      PSINGLE, ead)
ENTRY(pceas,              31, CDECL,      I,      PSINGLE, ead)

// Double-typed families.
ENTRY(eadouble,           90, REGISTER,   D,      DOUBLE,  ead)
ENTRY(neadouble,          89, REGISTER,   D,      TEXT,    nead)
ENTRY(sadouble,           88, REGISTER,   DD,     DOUBLE,  sad)
ENTRY(nsadouble,          87, REGISTER,   D,      TEXT,    nsad)
ENTRY(rsadouble,          86, REGISTER,   D,      DOUBLE,  rsad)
ENTRY(ebdouble,           85, REGISTER,   D,      DOUBLE,  eb)
ENTRY(nebdouble,          84, REGISTER,   D,      TEXT,    neb)
ENTRY(sbdouble,           83, REGISTER,   DD,     DOUBLE,  sb)
ENTRY(nsbdouble,          82, REGISTER,   D,      TEXT,    nsb)
ENTRY(rsbdouble,          81, REGISTER,   D,      DOUBLE,  rsb)
ENTRY(stdeadouble,        61, STDCALL,    D,      DOUBLE,  ead)
ENTRY(stdneadouble,       60, STDCALL,    D,      TEXT,    nead)
ENTRY(stdsadouble,        59, STDCALL,    DD,     DOUBLE,  sad)
ENTRY(stdnsadouble,       58, STDCALL,    D,      TEXT,    nsad)
ENTRY(stdrsadouble,       57, STDCALL,    D,      DOUBLE,  rsad)
ENTRY(stdebdouble,        56, STDCALL,    D,      DOUBLE,  eb)
ENTRY(stdnebdouble,       55, STDCALL,    D,      TEXT,    neb)
ENTRY(stdsbdouble,        54, STDCALL,    DD,     DOUBLE,  sb)
ENTRY(stdnsbdouble,       53, STDCALL,    D,      TEXT,    nsb)
ENTRY(stdrsbdouble,       52, STDCALL,    D,      DOUBLE,  rsb)
ENTRY(ceadouble,          30, CDECL,      D,      DOUBLE,  ead)
ENTRY(cneadouble,         29, CDECL,      D,      TEXT,    nead)
ENTRY(csadouble,          28, CDECL,      DD,     DOUBLE,  sad)
ENTRY(cnsadouble,         27, CDECL,      D,      TEXT,    nsad)
ENTRY(crsadouble,         26, CDECL,      D,      DOUBLE,  rsad)
ENTRY(cebdouble,          25, CDECL,      D,      DOUBLE,  eb)
ENTRY(cnebdouble,         24, CDECL,      D,      TEXT,    neb)
ENTRY(csbdouble,          23, CDECL,      DD,     DOUBLE,  sb)
ENTRY(cnsbdouble,         22, CDECL,      D,      TEXT,    nsb)
ENTRY(crsbdouble,         21, CDECL,      D,      DOUBLE,  rsb)

// Stdcall family (no read-back of the integer analog output).
ENTRY(stdea,              80, STDCALL,    I,      INT,     ea)
ENTRY(stdnea,             79, STDCALL,    I,      TEXT,    nea)
ENTRY(stdead,             78, STDCALL,    I,      DOUBLE,  ead)
ENTRY(stdnead,            77, STDCALL,    I,      TEXT,    nead)
ENTRY(stdsa,              76, STDCALL,    II,     INT,     sa)
ENTRY(stdnsa,             75, STDCALL,    I,      TEXT,    nsa)
ENTRY(stdsad,             74, STDCALL,    ID,     DOUBLE,  sad)
ENTRY(stdnsad,            73, STDCALL,    I,      TEXT,    nsad)
ENTRY(stdeb,              72, STDCALL,    I,      INT,     eb)
ENTRY(stdneb,             71, STDCALL,    I,      TEXT,    neb)
ENTRY(stdsb,              70, STDCALL,    II,     INT,     sb)
ENTRY(stdnsb,             69, STDCALL,    I,      TEXT,    nsb)
ENTRY(stdrsad,            68, STDCALL,    I,      DOUBLE,  rsad)
ENTRY(stdrsb,             67, STDCALL,    I,      INT,     rsb)
ENTRY(stdtitre,           66, STDCALL,    V,      TEXT,    titre)
ENTRY(stddetail,          65, STDCALL,    V,      TEXT,    detail)

// Single precision.
ENTRY(stdeas,             64, STDCALL,    X4,     SINGLE,  fixed)
ENTRY(stdsas,             63, STDCALL,    IF,     SINGLE,  sad)
ENTRY(stdrsas,            62, STDCALL,    I,      SINGLE,  rsad)
ENTRY(ceas,               34, CDECL,      V,      SINGLE,  fixed)
ENTRY(csas,               33, CDECL,      IF,     SINGLE,  sad)
ENTRY(crsas,              32, CDECL,      I,      SINGLE,  rsad)

// Cdecl family.
ENTRY(cea,                51, CDECL,      I,      INT,     ea)
ENTRY(cnea,               50, CDECL,      I,      TEXT,    nea)
ENTRY(cead,               49, CDECL,      I,      DOUBLE,  ead)
ENTRY(cnead,              48, CDECL,      I,      TEXT,    nead)
ENTRY(csa,                47, CDECL,      II,     INT,     sa)
ENTRY(cnsa,               46, CDECL,      I,      TEXT,    nsa)
ENTRY(crsa,               45, CDECL,      I,      INT,     rsa)
ENTRY(csad,               44, CDECL,      ID,     DOUBLE,  sad)
ENTRY(cnsad,              43, CDECL,      I,      TEXT,    nsad)
ENTRY(crsad,              42, CDECL,      I,      DOUBLE,  rsad)
ENTRY(ceb,                41, CDECL,      I,      INT,     eb)
ENTRY(cneb,               40, CDECL,      I,      TEXT,    neb)
ENTRY(csb,                39, CDECL,      II,     INT,     sb)
ENTRY(cnsb,               38, CDECL,      I,      TEXT,    nsb)
ENTRY(crsb,               37, CDECL,      I,      INT,     rsb)
ENTRY(ctitre,             36, CDECL,      V,      TEXT,    titre)
ENTRY(cdetail,            35, CDECL,      V,      TEXT,    detail)

// Title and description with one ignored argument.
ENTRY(titreparam,         20, STDCALL,    X4,     TEXT,    titre)
ENTRY(detailparam,        19, STDCALL,    X4,     TEXT,    detail)
ENTRY(titreparamdouble,   18, REGISTER,   X8,     TEXT,    titre)
ENTRY(detailparamdouble,  17, REGISTER,   X8,     TEXT,    detail)

// Text-typed families.
ENTRY(stdeadstr,          16, STDCALL,    S,      TEXT,    ead)
ENTRY(stdneadstr,         15, STDCALL,    S,      TEXT,    nead)
ENTRY(stdsadstr,          14, STDCALL,    SS,     TEXT,    sad)
ENTRY(stdnsadstr,         13, STDCALL,    S,      TEXT,    nsad)
ENTRY(stdebstr,           12, STDCALL,    S,      TEXT,    eb)
ENTRY(stdnebstr,          11, STDCALL,    S,      TEXT,    neb)
ENTRY(stdsbstr,           10, STDCALL,    SS,     TEXT,    sb)
ENTRY(stdnsbstr,           9, STDCALL,    S,      TEXT,    nsb)
ENTRY(ceadstr,             8, CDECL,      S,      TEXT,    ead)
ENTRY(cneadstr,            7, CDECL,      S,      TEXT,    nead)
ENTRY(csadstr,             6, CDECL,      SS,     TEXT,    sad)
ENTRY(cnsadstr,            5, CDECL,      S,      TEXT,    nsad)
ENTRY(cebstr,              4, CDECL,      S,      TEXT,    eb)
ENTRY(cnebstr,             3, CDECL,      S,      TEXT,    neb)
ENTRY(csbstr,              2, CDECL,      SS,     TEXT,    sb)
ENTRY(cnsbstr,             1, CDECL,      S,      TEXT,    nsb)
