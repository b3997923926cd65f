** END HEADER
parameter m
local f
f = new F()
if (m)
f.readModal()
else
f.open()
endif
CLASS F OF FORM
ENDCLASS
