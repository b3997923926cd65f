** END HEADER
parameter pass
local range
range = new MyForm()
if (pass)
range.readModal()
else
range.op_en()
endif
CLASS MyForm OF FORM
ENDCLASS
