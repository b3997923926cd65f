@ 3, 4
? "on the next line"
