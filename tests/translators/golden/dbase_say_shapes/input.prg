@ a, 1 SAY "x"
@ 1 1 SAY "x"
@ 1, SAY "x"
@ 1,, 2 SAY "x"
@ (1), 2 SAY "x"
@ 1, 2 FOO "x"
@ 1, 2 SAY x
@ 1, 2 GET x
? "after"
