; a Lisp source the reader accepts
defun hello (name)
()
