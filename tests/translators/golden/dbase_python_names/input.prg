pass = 1
console = pass + 1
range = 2
FOR i = range TO 3
@ 1,1 SAY "x"
NEXT
FOR class = 1 TO 1
print = class
NEXT
