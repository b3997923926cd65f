? "a"
last