** END HEADER
parameter for
local f
CLASS F OF FORM
ENDCLASS
