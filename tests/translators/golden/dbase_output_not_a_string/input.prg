? x
? "still translated"
