SET COLOR w
? "never"
