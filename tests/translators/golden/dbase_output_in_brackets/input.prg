? ["in brackets"]
? "plain"
