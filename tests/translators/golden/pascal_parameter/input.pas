program demo;
procedure a(x);
begin end;
BEGIN END.
