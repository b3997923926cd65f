# ; !
? "after"
