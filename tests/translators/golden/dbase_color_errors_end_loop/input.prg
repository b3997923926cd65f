SET COLOUR TO w
? "never"
