** END HEADER
parameter m
if (m)
f.readModal()
endif
CLASS F OF FORM
ENDCLASS
