** END HEADER -- do not remove this line
//
// A form program: the header shows the form, the rest describes it.
//
parameter bModal
local f
f = new MyForm()
if (bModal)
   f.mdi = false // not an MDI child
   f.readModal()
else
   f.op_en()
endif

CLASS MyForm OF FORM
ENDCLASS
