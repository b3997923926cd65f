? "a"
{ not here }
? "never"
