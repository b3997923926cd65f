x = 10
y = 1.5
A = 1
Total = A + 2
