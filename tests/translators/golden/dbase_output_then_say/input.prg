? "first"
@ 1, 2 SAY "second"
