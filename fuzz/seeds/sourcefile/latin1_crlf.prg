** report
@ 1, 1 SAY "Grüße"
x = 1
