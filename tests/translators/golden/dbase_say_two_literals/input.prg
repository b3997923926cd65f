@ 5, 10 SAY "Hello" + "World"
