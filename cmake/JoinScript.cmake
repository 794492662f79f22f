# Joins the parts of one of the view's scripts (PARTS, separated by "|"), in order, into OUTPUT:
# the one text that the view runs and the linter reads.
string(REPLACE "|" ";" parts "${PARTS}")
set(text "")
foreach(part IN LISTS parts)
  file(READ "${part}" content)
  string(APPEND text "${content}\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
