program demo;
BEGIN END;
