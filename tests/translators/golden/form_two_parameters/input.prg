** END HEADER
parameter a, b
local f
f = new F()
if (a)
f.readModal()
else
f.op_en()
endif
CLASS F OF FORM
ENDCLASS
