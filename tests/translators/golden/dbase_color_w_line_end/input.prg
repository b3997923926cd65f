SET COLOR TO w
? "x"
