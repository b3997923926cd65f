? "tab\there\\back\"quote\q"
? "bell\a\n\r"
