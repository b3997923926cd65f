program demo;
function f() integer;
begin end;
BEGIN END.
