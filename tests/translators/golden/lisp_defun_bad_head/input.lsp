defun f 1
