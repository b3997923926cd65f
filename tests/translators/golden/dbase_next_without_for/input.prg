NEXT
? "still inside"
