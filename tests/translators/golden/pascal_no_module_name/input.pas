program ;
