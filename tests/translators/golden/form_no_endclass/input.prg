** END HEADER
parameter m
CLASS F OF FORM
