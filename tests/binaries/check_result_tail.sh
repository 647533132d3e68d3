#!/usr/bin/env bash
# Reads the built module's code: every entry with a floating result must load that result into
# ST0 and then give the host its x87 state back, with no other x87 instruction between that load
# and the return. Otherwise a host whose control word unmasks the denormal exception would trap
# on the load of a subnormal result, inside the module. This holds by construction of the entry
# layer; the check makes sure the compiler kept it so, on machines where no trap can show it.
#
# Usage: check_result_tail.sh OBJDUMP MODULE.dll ENTRY_TABLE
set -euo pipefail
objdump=$1 module=$2 table=$3

floating=$(awk -F'[(), ]+' '/^ENTRY\(/ && ($6 == "DOUBLE" || $6 == "SINGLE") { print $2 }' "$table")
[ -n "$floating" ] || { echo "no floating entries found in $table" >&2; exit 1; }

"$objdump" -d --no-show-raw-insn "$module" | awk -v names="$floating" '
  BEGIN {
    n = split(names, list, "\n")
    for (i = 1; i <= n; ++i) wanted["_" list[i]] = 1
    # What the return sequence of the guard may use after the load.
    allowed["fnstsw"] = allowed["fnclex"] = allowed["fldcw"] = allowed["fnstenv"] = 1
    allowed["fldenv"] = 1
  }
  # A function starts at "ADDRESS <name>:" and ends at the next blank line.
  /^[0-9a-f]+ <[^>]+>:$/ {
    name = $2; sub(/^</, "", name); sub(/>:$/, "", name)
    current = (name in wanted) ? name : ""
    count = 0
    if (current != "") { seen[current] = 1; rets[current] = 0 }
    next
  }
  current == "" { next }
  /^$/ { current = ""; next }
  {
    line = $0; sub(/^[ \t]*[0-9a-f]+:[ \t]*/, "", line)
    split(line, word, /[ \t]+/)
    op = word[1]
    if (op ~ /^ret/) {
      rets[current]++
      # Back from the return to the load of the result.
      tail = ""; loaded = 0; statusRead = 0
      for (i = count; i >= 1; --i) {
        if (ops[i] ~ /^fld[ls]$/) { loaded = 1; break }
        if (ops[i] ~ /^f/) {
          if (!(ops[i] in allowed)) bad[current] = bad[current] " " ops[i] " after the load;"
          if (ops[i] == "fnstsw") statusRead = 1
        }
      }
      if (!loaded) bad[current] = bad[current] " a return with no load of the result;"
      else if (!statusRead) bad[current] = bad[current] " the host state is not restored after the load;"
      next
    }
    ops[++count] = op
  }
  END {
    failed = 0
    for (name in wanted) {
      if (!(name in seen)) { print name ": not found in the module"; failed = 1; continue }
      if (rets[name] == 0) { print name ": no return found"; failed = 1 }
      if (name in bad) { print name ":" bad[name]; failed = 1 }
    }
    if (!failed) print n " floating entries load their result under the module state"
    exit failed
  }'
