FOR i = 1 TO 3
  ? "x"
NEXT
? "after"
