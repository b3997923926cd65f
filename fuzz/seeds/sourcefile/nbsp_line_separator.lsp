(defun f (x)
	(list x   "a"))
