# The release tests' checks, sourced: check DESCRIPTION COMMAND... passes when the command
# succeeds and prints the description when it fails; $passed and $failed count them.
passed=0 failed=0
check() {
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $description"
  fi
}
