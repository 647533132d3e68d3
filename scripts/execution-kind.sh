#!/usr/bin/env bash
# Says how this machine runs 32-bit x86 programs, and so the Windows tests under Wine: on the
# processor itself, or under qemu-user registered for them in binfmt_misc (which the kernel
# tries before running the program itself).
entry=/proc/sys/fs/binfmt_misc/qemu-i386
if [ -e "$entry" ] && grep -q '^enabled' "$entry"; then
  interpreter=$(awk '/^interpreter/ {print $2}' "$entry")
  echo "32-bit x86 code runs under the emulator (${interpreter:-qemu-user}): floating-point" \
       "traps do not fire here, so the tests that need real traps report themselves skipped"
else
  echo "32-bit x86 code runs natively on this processor: floating-point traps fire, so the" \
       "tests that need real traps run"
fi
