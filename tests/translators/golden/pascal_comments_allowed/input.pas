(* head *) program demo; { brace }
// line
BEGIN END.
