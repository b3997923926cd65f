program demo;
const x = 1;
BEGIN END.
