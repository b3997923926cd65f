** END HEADER -- do not remove this line
//
// Generated form
//
parameter bModal
local f
f = new MyForm()
if (bModal)
   f.mdi = false // ensure not MDI
   f.readModal()
else
   f.op_en()
endif

CLASS MyForm OF FORM
ENDCLASS
