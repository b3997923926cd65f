program demo;
procedure a();
BEGIN END;
BEGIN END.
