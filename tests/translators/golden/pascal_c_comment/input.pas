program demo;
/* no */
BEGIN END.
