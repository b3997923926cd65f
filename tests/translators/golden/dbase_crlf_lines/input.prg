? "one"
! bad
? "three"
