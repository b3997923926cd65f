program demo;
{ an empty skeleton: the Pascal check accepts exactly this shape }
procedure first();
begin end;
function second(): integer;
begin end;
BEGIN
END.
