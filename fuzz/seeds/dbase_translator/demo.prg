** demo.prg: a plain dBase program for the DOS console.
SET COLOR TO w+/b
@ 1, 1 SAY "kestrom dBase demo"
SET COLOR TO g+/n
@ 1, 3 SAY "Colours: " + "green on black"
FOR i = 1 TO 3
   @ 1, 5 SAY "drawn three times at the same place"
NEXT
&& "?" writes where the last @ put the cursor
@ 1, 7 SAY ""
? "Hello, World!"
x = 1.5
Total = x * 2
