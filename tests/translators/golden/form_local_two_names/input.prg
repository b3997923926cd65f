** END HEADER
parameter m
local f, g
CLASS F OF FORM
ENDCLASS
