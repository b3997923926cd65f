defun hello (name other)
()
