program demo;
procedure a();
begin end;
function b(): integer;
begin end;
BEGIN
END.
