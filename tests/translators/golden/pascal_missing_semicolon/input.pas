program demo
BEGIN END.
