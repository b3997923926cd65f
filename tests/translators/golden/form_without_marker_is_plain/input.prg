? "plain"
