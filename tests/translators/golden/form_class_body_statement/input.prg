** END HEADER
parameter m
local f
CLASS F OF FORM
  x = 1
ENDCLASS
