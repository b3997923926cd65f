n = 2
FOR k = 2 * 1 TO (n+1)
? "k"
NEXT
