x = 1
y = 2
SET FOO
? "never"
