x = 1
SET COLOR TO gb/zz
@ 1,1 FOO
? "abc
? ["a"
SET COLOR w
? "never"
