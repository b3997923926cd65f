? "Grüße, ߐ and 😀"
